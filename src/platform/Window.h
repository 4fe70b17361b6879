// Window, frame presentation and the platform's lifetime: what the frame loop calls around each frame.
#pragma once

// Before InitPlatform: 1 asks for a window (the only mode the game uses).
int ChangeWindowMode(int windowed);
// Before InitPlatform: the window's title, UTF-8.
int SetWindowTitle(const char* title);
// Opens the 640 x 480 window, drawing, text, sound, music and input. 0, or -1 (cause on stderr).
int InitPlatform();
// Ends everything InitPlatform started; every handle dies with it.
int ShutdownPlatform();
// Handles pending window events. 0, or -1 once the window has been closed (and from then on).
// While the window lacks the focus it does not return until the focus comes back or the window closes.
int PumpMessages();
// Shows the back buffer and holds the loop to 60 frames a second.
int PresentFrame();

// One line on stderr naming what went wrong, for failures that end the program.
void ReportError(const char* message);
