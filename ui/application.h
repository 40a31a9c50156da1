#pragma once
// The application object: there is exactly one, Application. It owns the
// forms it creates, runs the message loop and handles the exceptions that
// leave event handlers.
//
// A program runs as:
//     Application->Initialize();
//     Application->CreateForm(Form1);   // the first form is the main form
//     Application->Run();               // shows it; returns once it closed
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "ui/display_text.h"
#include "ui/form.h"

namespace ui {

namespace testing {
void ResetApplication();
}

class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    // Prepares the application for its first form.
    void Initialize();

    // Makes a form of the given class, sets reference to it, and then runs
    // its OnCreate (so the handler finds the form complete and reference
    // already set). The first form made is the main form. The application
    // owns the form and destroys it when the application ends.
    template <class FormClass>
    void CreateForm(FormClass*& reference) {
        auto form = std::make_unique<FormClass>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until the application is
    // terminated (closing the main form terminates it). Returns at once when
    // there is no main form or the application has already been terminated.
    void Run();
    // Ends the message loop once the current message has been handled.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The title of message boxes. Until set, the executable's file name
    // without its folder, cut at its first period, with every character
    // after the first in lower case: C:\Tools\APPCLOSER.exe gives
    // "Appcloser". It comes from the system's ANSI module name, so it is an
    // ANSI text.
    DisplayText Title() const;
    void SetTitle(const DisplayText& title);

    // How the application's message boxes wait for their answer. Without a
    // bound a box waits for OK for ever; with one, a box still unanswered
    // when it is over is taken down as if answered (BoxOutcome::NotAnswered)
    // and every later box is passed over at once (NoOneThere): no one is at
    // the screen. passOver shows no box at all (PassedOver).
    struct BoxWaiting {
        unsigned answerBound = 0;  // milliseconds; 0: no bound
        bool passOver = false;
    };
    void SetBoxWaiting(const BoxWaiting& waiting) { boxWaiting_ = waiting; }
    const BoxWaiting& GetBoxWaiting() const { return boxWaiting_; }
    // Whether a box of this application went unanswered; noted by the boxes.
    bool BoxWentUnanswered() const { return boxWentUnanswered_; }
    void NoteBoxUnanswered() { boxWentUnanswered_ = true; }

    // The default handling of an exception that left an event handler: shows
    // it with ShowException. A form hands its tables' observer errors here
    // too (db::TDataSet::OnObserverError).
    void HandleException(const std::exception& error);
    // Shows the exception's message (bytes of the ANSI code page, as every
    // message of the Exception family is) in the plain message box.
    void ShowException(const std::exception& error);

private:
    friend void testing::ResetApplication();
    void AdoptForm(std::unique_ptr<TForm> form);
    // Destroys the forms and forgets every setting.
    void Reset();

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::optional<DisplayText> title_;
    BoxWaiting boxWaiting_;
    bool boxWentUnanswered_ = false;
};

extern TApplication* const Application;

}  // namespace ui
