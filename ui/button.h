#pragma once
// A push button; pressing it (or Click) runs OnClick.
#include "ui/win_control.h"

namespace ui {

class TButton : public TWinControl {
public:
    explicit TButton(TWinControl& parent);
    ~TButton() override;

    // Runs OnClick as a press of the button does.
    void Click();

    TNotifyEvent OnClick;
};

}  // namespace ui
