// Whether a Wayland compositor offers a seat, asked before SDL starts on it: SDL 2.26 crashes inside
// SDL_Init on one with none (a headless weston), where a game with no keyboard could not be played anyway.
#include "platform/sdl/SdlPlatform.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace {

// libwayland-client's own calls and the registry's interface, taken from the library SDL would load; the
// game links none of it, so a build without Wayland runs without it.
struct WaylandCalls {
    void* library = nullptr;
    void* (*connect)(const char*) = nullptr;
    void (*disconnect)(void*) = nullptr;
    int (*roundtrip)(void*) = nullptr;
    std::uint32_t (*proxyVersion)(void*) = nullptr;
    void* (*marshalFlags)(void*, std::uint32_t, const void*, std::uint32_t, std::uint32_t, ...) = nullptr;
    int (*addListener)(void*, void (**)(void), void*) = nullptr;
    void (*destroyProxy)(void*) = nullptr;
    const void* registryInterface = nullptr;

    bool Load() {
        library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return false;
        const auto find = [this](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
            return call != nullptr;
        };
        return find(connect, "wl_display_connect") && find(disconnect, "wl_display_disconnect") &&
               find(roundtrip, "wl_display_roundtrip") && find(proxyVersion, "wl_proxy_get_version") &&
               find(marshalFlags, "wl_proxy_marshal_flags") && find(addListener, "wl_proxy_add_listener") &&
               find(destroyProxy, "wl_proxy_destroy") && find(registryInterface, "wl_registry_interface");
    }
    ~WaylandCalls() {
        if (library)
            dlclose(library);
    }
};

// The registry's events, as wl_registry_listener lays them out.
struct RegistryListener {
    void (*global)(void* seen, void* registry, std::uint32_t name, const char* interface,
                   std::uint32_t version);
    void (*globalRemove)(void* seen, void* registry, std::uint32_t name);
};

void OnGlobal(void* seen, void*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0)
        *static_cast<bool*>(seen) = true;
}
void OnGlobalRemove(void*, void*, std::uint32_t) {}

constexpr std::uint32_t GetRegistry = 1; // wl_display's request

} // namespace

bool SdlWaylandLacksSeat() {
    WaylandCalls wayland;
    if (!wayland.Load())
        return false; // SDL could not start on Wayland either, and says so itself
    void* display = wayland.connect(nullptr);
    if (!display)
        return false;
    bool seen = false;
    static const RegistryListener listener{OnGlobal, OnGlobalRemove};
    void* registry = wayland.marshalFlags(display, GetRegistry, wayland.registryInterface,
                                          wayland.proxyVersion(display), 0, nullptr);
    const bool asked =
        registry &&
        wayland.addListener(registry,
                            reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener)),
                            &seen) == 0 &&
        wayland.roundtrip(display) >= 0;
    if (registry)
        wayland.destroyProxy(registry);
    wayland.disconnect(display);
    return asked && !seen;
}
