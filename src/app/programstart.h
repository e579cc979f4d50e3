#pragma once
// The program's start between its application object and its main window: its name, the
// Japanese translations, the Windows face names, the windows behind the seams of the layers
// below, the data folder and the main window's openers of its subsystems. main() and the
// start-up benchmark both start through it, so that the benchmark measures the program's start.
void startProgram();
// The main window's openers of the mapping dialog and the designer, and the designer's of the
// mapping dialog (part of startProgram; whole-program tests install them alone).
void installWindowOpeners();
