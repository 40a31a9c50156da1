#pragma once
// The base of forms and of the controls placed on them: a window with a
// caption, a position, a visibility and an alignment in its parent. Sizes are
// pixels at 96 pixels per inch.
//
// Each control lives inside its parent and must be destroyed before it (as
// members of a form are, in reverse declaration order).
#include <memory>
#include <vector>

#include "ui/display_text.h"
#include "ui/notify_event.h"

namespace ui {

// alClient: the control fills its parent's client area and follows its size.
enum class TAlign { alNone, alClient };

class TWinControl : public TObject {
public:
    ~TWinControl() override;

    TWinControl* Parent() const { return parent_; }

    const DisplayText& Caption() const { return caption_; }
    // Stores the caption; what the control shows follows at its next paint
    // (a panel offers Repaint to paint at once).
    void SetCaption(const DisplayText& caption);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The outer rectangle, relative to the parent's client area (to the
    // screen for a form).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    // The inside of the control, without border and caption bar.
    int ClientWidth() const;
    int ClientHeight() const;

    // Backend state (the system window on Windows); opaque above the backend.
    struct Native;
    Native& NativeState() const { return *native_; }

protected:
    // A control is visible from the start, a form hidden until shown.
    TWinControl(TWinControl* parent, bool visible);

    // Gives the children that fill this control their new size; the backend
    // calls it whenever the client area changes.
    void AlignChildren();

    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;

private:
    static Native* CreateNative();

    TWinControl* parent_;
    std::vector<TWinControl*> children_;
    DisplayText caption_;
    bool visible_;
    TAlign align_ = TAlign::alNone;

    friend struct Native;
};

}  // namespace ui
