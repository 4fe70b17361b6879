// Fuzzes the reader of recordings and input scripts: from memory and from a file it must agree, a refusal
// is one short printable line, and a recording read is written back as the same text.
#include <sstream>
#include <string>

#include "FuzzChecks.h"
#include "FuzzFile.h"
#include "recording/RecordingFile.h"

namespace {

constexpr const char* Reader = "recording reader";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    InputFile read;
    std::string error;
    // The name given stands in for a path; the bytes come from the stream, so this read needs no
    // disk.
    const bool readText = ReadInputFile(text, "run.zrec", read, error);

    const std::string& path = ScratchPath(".zrec");
    WriteScratch(path, data, size);
    InputFile loaded;
    std::string loadError;
    const bool readFile = LoadInputFile(path, loaded, loadError);
    // Only the verdicts are compared, not the messages, as the two reads are given different
    // names.
    Require(readText == readFile, Reader, "the file and its text read differently");

    if (!readText) {
        Require(OnePrintableLine(error) && OnePrintableLine(loadError), Reader,
                "a refusal is not one printable line");
        // Only the in-memory read's message is measured: it was given a short fixed name, while
        // the scratch path's length depends on the temporary folder.
        Require(error.size() < 300, Reader, "a refusal quotes too much of the file");
        return 0;
    }
    const auto& steps = read.recording.script.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The first step has no predecessor, so i == 0 must be tested before steps[i - 1] is read.
        // Frames 0, 4, 9 pass; 0, 4, 4 fail at the third.
        Require(steps[i].frame >= 0 && (i == 0 || steps[i].frame > steps[i - 1].frame), Reader,
                "the steps' frames do not increase");
    }
    Require(read.isRecording == loaded.isRecording && steps.size() == loaded.recording.script.steps.size(),
            Reader, "the file and its text hold different steps");
    // An input script skips the round trip, which is made for recordings alone.
    if (read.isRecording) {
        const std::string written = FormatRecording(read.recording);
        std::istringstream again(written);
        InputFile reread;
        Require(ReadInputFile(again, "again.zrec", reread, error), Reader,
                "a recording written back is refused");
        // The second text is compared with the first one written, not with the input, so an input
        // laid out otherwise than the writer's form still passes.
        Require(FormatRecording(reread.recording) == written, Reader,
                "a recording written back reads otherwise");
    }
    return 0;
}
