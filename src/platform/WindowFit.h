#pragma once

class QDialog;
class QWidget;

namespace dulo {

// What the title bar and borders of a window not shown yet are taken to add to its size; once it
// has been shown, its own frame counts.
inline constexpr int kFrameAllowanceWidth = 8;
inline constexpr int kFrameAllowanceHeight = 40;
// The room beside a window's title that its title bar gives its icon and buttons.
inline constexpr int kTitleBarControlsWidth = 140;

// Makes the window no larger than the room its screen leaves beside the task bars and panels,
// frame and title bar included (nor smaller than its contents allow), and moves it onto that
// room where it was placed past it: a size kept from a larger screen, or at a smaller scale,
// never puts the title bar's buttons out of reach. A maximized or full-screen window is left as
// it is. A dialog is fitted to the screen of the window it belongs to.
void fitToScreen(QWidget *window);

// Sizes a dialog to its contents, at least as wide as its title needs beside the title bar's
// buttons, and fits it to the screen.
void fitDialog(QDialog *dialog);

} // namespace dulo
