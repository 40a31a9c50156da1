#pragma once
// A panel: a raised bevel one pixel wide around one line of text (its
// caption), centred horizontally and vertically, in its form's font, on the
// form's colour. Its caption is empty at the start.
#include "ui/win_control.h"

namespace ui {

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl& parent);
    ~TPanel() override;

    // Paints the panel now, without waiting for the message loop: a caption
    // set while the program works without pumping messages is seen at once.
    void Repaint();
};

}  // namespace ui
