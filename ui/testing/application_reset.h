#pragma once
// For tests that run several program sequences in one process: brings the
// one application object back to its state at process start (its forms
// destroyed, no main form, not terminated, default title).
namespace ui::testing {

void ResetApplication();

}  // namespace ui::testing
