// Where the records are kept, and the name of each record's file there.
#pragma once

#include <string>

#include "besttimes/RecordEntry.h"

// $XDG_DATA_HOME/zembrak/records, else ~/.local/share/zembrak/records; empty when neither folder is
// known. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string RecordsFolder(const char* xdgDataHome, const char* home);

// "stage-KEY-rules1.zrec" or "run-KEY-rules1.zrec": a record made under other rules has a file of its
// own, kept and never compared.
std::string RecordFileName(RecordKind kind, const std::string& key, int rules);
