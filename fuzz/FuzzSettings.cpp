// Fuzzes the settings reader: the text and the file must agree, a skipped line is told in one short
// printable line, settings read are written back as a file that reads the same, and a change of the
// file's text reads as that change and nothing else.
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
    std::string readText;
    const SettingsFile file = ReadSettings(path, read, readError, &readText);
    if (file == SettingsFile::Unusable) {
        Require(OnePrintableLine(readError), Reader, "a refusal is not one printable line");
        Require(FormatSettings(read) == FormatSettings(Settings{}), Reader,
                "a refused file changed a setting");
        return 0;
    }
    Require(fine == (file == SettingsFile::Read), Reader, "the file and its text read differently");
    Require(readText == text, Reader, "the file's text was not kept as it was");
    const std::string written = FormatSettings(parsed);
    Require(written == FormatSettings(read), Reader, "the file and its text hold different settings");
    if (!fine) {
        Require(OnePrintableLine(error) && OnePrintableLine(readError), Reader,
                "a skipped line is not told in one printable line");
        Require(error.size() < 200, Reader, "a skipped line's report quotes too much of the file");
    }
    Settings again;
    Require(ParseSettings(written, again, error), Reader, "settings written back are refused");
    Require(FormatSettings(again) == written, Reader, "settings written back read otherwise");

    // A change of every setting to another value: the file's text changed reads as the new settings, and
    // no change leaves the text byte for byte.
    Require(ChangeSettingsText(text, parsed, parsed) == text, Reader, "a change of nothing changed the text");
    Settings other = parsed;
    other.desktop.muted = !other.desktop.muted;
    other.desktop.scale = other.desktop.scale == 2 ? 3 : 2;
    other.lang = other.lang == "en" ? "ja" : "en";
    const std::string changed = ChangeSettingsText(text, parsed, other);
    Settings changedRead;
    ParseSettings(changed, changedRead, error);
    Require(changedRead.desktop.muted == other.desktop.muted &&
                changedRead.desktop.scale == other.desktop.scale && changedRead.lang == other.lang,
            Reader, "a changed text does not read as the change");
    Require(FormatSettings(changedRead) == FormatSettings(other), Reader,
            "a change moved a setting it did not make");
    return 0;
}
