#pragma once
// One fixed form: a caption, a client area of fixed size, push buttons whose
// clicks run scripts, and at most one hosted control. The form handles no
// event of its own; only the buttons' clicks run code.
#include "platform/forms/FormUnits.h"
#include "platform/forms/HostedControl.h"
#include "platform/forms/ScriptArgs.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace vsys {

class Form {
public:
    using Script = std::function<void()>;

    Form(std::string caption, int clientWidthTwips, int clientHeightTwips);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& caption() const { return caption_; }
    // The top-level window; its client area is the fixed size given.
    QWidget* widget() const { return widget_.get(); }

    QPushButton* addButton(const std::string& caption, const TwipRect& rect, Script script);
    // Creates and activates the control; a failure is kept in the site (see
    // HostedControl) and shows when a script calls it.
    HostedControl& hostControl(
        const Guid& clsid, const TwipRect& rect, const HimetricSize& extent, const std::string& registryPath = {});
    HostedControl* control() const { return site_.get(); }

    // A call of the hosted control by dispatch identifier; throws ScriptError
    // (also when there is no control).
    Variant call(int32_t dispid, std::initializer_list<ScriptArg> args = {});

    // Runs one click's script. A ScriptError (or any other exception) ends
    // the script there; the form then shows the error text in an OK-only box
    // with its caption and goes on.
    void runScript(const Script& script);

    // The program variables, shared by all the buttons' scripts and kept for
    // the program's lifetime.
    int32_t id = 0;
    int32_t id2 = 0;
    bool ok = false;

    // For tests and command-line drivers.
    std::vector<QPushButton*> buttons() const;
    // The first button with this caption, or null.
    QPushButton* button(const std::string& caption) const;
    // Clicks the first button with this caption as a user would (its script
    // runs before this returns); false when there is none.
    bool click(const std::string& caption);
    // The text of the last error a click ended with; empty when none yet.
    const std::string& lastError() const { return lastError_; }
    int errorCount() const { return errorCount_; }

private:
    std::string caption_;
    std::unique_ptr<QWidget> widget_;
    std::unique_ptr<HostedControl> site_;
    std::vector<QPushButton*> buttons_;
    std::string lastError_;
    int errorCount_ = 0;
};

} // namespace vsys
