// The parts of the application object that do not depend on the backend.
#include "ui/application.h"

#include "rtl/exception.h"
#include "ui/dialogs.h"
#include "ui/module_title.h"
#include "ui/testing/application_reset.h"

namespace ui {

namespace {
TApplication theApplication;
}  // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() { Reset(); }

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = created;
    created->DoCreate();
}

void TApplication::Reset() {
    mainForm_ = nullptr;
    // Later forms first, as they were made after (and may refer to) earlier ones.
    while (!forms_.empty()) forms_.pop_back();
    terminated_ = false;
    title_.reset();
    boxWaiting_ = BoxWaiting{};
    boxWentUnanswered_ = false;
}

DisplayText TApplication::Title() const { return title_ ? *title_ : DefaultApplicationTitle(); }

void TApplication::SetTitle(const DisplayText& title) { title_ = title; }

void TApplication::HandleException(const std::exception& error) { ShowException(error); }

void TApplication::ShowException(const std::exception& error) {
    const auto* exception = dynamic_cast<const rtl::Exception*>(&error);
    ShowMessage(AnsiText(exception ? exception->Message() : std::string(error.what())));
}

}  // namespace ui

namespace ui::testing {

void ResetApplication() { theApplication.Reset(); }

}  // namespace ui::testing
