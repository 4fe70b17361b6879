// Asking fontconfig for the file of the default face.
#pragma once

#include <string>

// The file of IPAGothic, or else of a monospace face that covers Japanese; empty when neither exists.
// The answer is looked up once per process.
const std::string& DefaultFontFile();
