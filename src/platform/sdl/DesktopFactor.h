// The desktop's whole-number scale on X11, where windows count in device pixels: GDK_SCALE when set,
// else Xft.dpi over 96 from the X resources. A fractional desktop scale counts as the whole part of it.
#pragma once

#include <cstdlib>
#include <cstring>

constexpr int DesktopFactorLimit = 8;

// GDK_SCALE's value as a factor, or 0 when it is absent or not a whole number from 1 up.
inline int FactorFromGdkScale(const char* value) {
    if (!value || !*value)
        return 0;
    char* end = nullptr;
    const long factor = std::strtol(value, &end, 10);
    if (*end != '\0' || factor < 1)
        return 0;
    return factor > DesktopFactorLimit ? DesktopFactorLimit : static_cast<int>(factor);
}

// The factor from the X resource database's text (lines "name:\tvalue"), or 0 without an Xft.dpi line.
inline int FactorFromXResources(const char* resources) {
    if (!resources)
        return 0;
    constexpr const char* Key = "Xft.dpi:";
    for (const char* line = resources; *line;) {
        if (std::strncmp(line, Key, std::strlen(Key)) == 0) {
            const double dpi = std::strtod(line + std::strlen(Key), nullptr);
            if (dpi < 96.0)
                return dpi > 0.0 ? 1 : 0;
            const int factor = static_cast<int>(dpi / 96.0);
            return factor > DesktopFactorLimit ? DesktopFactorLimit : factor;
        }
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    return 0;
}

// GDK_SCALE first (the desktop's own answer for GTK), then Xft.dpi, else 1.
inline int DesktopFactor(const char* gdkScale, const char* xResources) {
    if (const int f = FactorFromGdkScale(gdkScale))
        return f;
    if (const int f = FactorFromXResources(xResources))
        return f;
    return 1;
}
