// Appends the game's sound and music calls to the log set with SetSoundCallLog, if any.
#pragma once

void RecordSoundCall(int handle);
void RecordMusicStart(const char* path, int playType);
void RecordMusicHalt();
