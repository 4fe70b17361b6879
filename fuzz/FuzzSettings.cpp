// Fuzzes the settings reader: the text and the file must agree, a refusal is one short printable line, and
// settings read are written back as a file that reads the same.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFile.h"
#include "app/Settings.h"

namespace {

constexpr const char* Reader = "settings reader";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings parsed;
    std::string error;
    const bool fine = ParseSettings(text, parsed, error);

    const std::string& path = ScratchPath(".ini");
    WriteScratch(path, data, size);
    Settings read;
    std::string readError;
    const SettingsFile file = ReadSettings(path, read, readError);
    Require(fine == (file == SettingsFile::Read), Reader, "the file and its text read differently");

    if (!fine) {
        Require(OnePrintableLine(error) && OnePrintableLine(readError), Reader,
                "a refusal is not one printable line");
        Require(error.size() < 200, Reader, "a refusal quotes too much of the file");
        Require(FormatSettings(read) == FormatSettings(Settings{}), Reader,
                "a refused file changed a setting");
        return 0;
    }
    const std::string written = FormatSettings(parsed);
    Require(written == FormatSettings(read), Reader, "the file and its text hold different settings");
    Settings again;
    Require(ParseSettings(written, again, error), Reader, "settings written back are refused");
    Require(FormatSettings(again) == written, Reader, "settings written back read otherwise");
    return 0;
}
