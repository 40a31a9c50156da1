// The parts of TWinControl that do not depend on the backend.
#include "ui/win_control.h"

#include <algorithm>

namespace ui {

TWinControl::TWinControl(TWinControl* parent, bool visible)
    : native_(CreateNative()), parent_(parent), visible_(visible) {
    if (parent_) parent_->children_.push_back(this);
}

TWinControl::~TWinControl() {
    if (parent_) std::erase(parent_->children_, this);
}

void TWinControl::AlignChildren() {
    for (TWinControl* child : children_) {
        if (child->align_ == TAlign::alClient) child->SetBounds(0, 0, ClientWidth(), ClientHeight());
    }
}

void TWinControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->AlignChildren();
}

}  // namespace ui
