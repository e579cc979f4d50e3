#pragma once
// The windows of the program behind the seams of the layers below the widget line: message
// boxes, the driver and PDF save dialogs, the printer set-up dialog, the preview windows and
// the print progress. The windowed program installs them at start, before any window opens.
void installWindowDefaults();
