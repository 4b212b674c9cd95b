#pragma once
// What the headless driver needs of the UI: where an object is on the screen (through its canvas
// and camera), and what a tree dump says of texts, images and their fills.
namespace platform::Ui {
// Installs the screen-point resolver and the dump contributors; safe to call more than once.
void InstallDriverSupport();
}  // namespace platform::Ui
