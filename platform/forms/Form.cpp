#include "platform/forms/Form.h"

#include "platform/forms/FormServices.h"
#include "platform/forms/ScriptError.h"

#include <QtCore/QEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace vsys {

namespace {

// Puts the hosted control's window in front of the form's buttons when the
// form is shown and the buttons have windows of their own. A button rectangle
// that runs into the control's (the view row's 375 twips above a control at
// 360) would otherwise hide the control's edge: the top row of its view, and
// what a fit put there.
class ControlInFront : public QObject {
public:
    ControlInFront(QWidget* form, std::function<QWidget*()> control) : QObject(form), control_(std::move(control))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched == parent())
            if (QWidget* w = control_())
                w->raise();
        return false;
    }

private:
    std::function<QWidget*()> control_;
};

} // namespace

Form::Form(std::string caption, int clientWidthTwips, int clientHeightTwips)
    : caption_(std::move(caption)), widget_(std::make_unique<QWidget>())
{
    widget_->setWindowTitle(QString::fromStdString(caption_));
    widget_->setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));
    new ControlInFront(widget_.get(), [this] { return site_ ? site_->window() : nullptr; });
}

Form::~Form()
{
    // The control's window is a child of ours: take it down first.
    site_.reset();
    widget_.reset();
}

QPushButton* Form::addButton(const std::string& caption, const TwipRect& rect, Script script)
{
    // The window owns the button as its parent, so buttons_ holds plain pointers that are valid
    // only while widget_ lives.
    auto* b = new QPushButton(QString::fromStdString(caption), widget_.get());
    b->setGeometry(rect.pixels());
    QObject::connect(b, &QPushButton::clicked, b, [this, s = std::move(script)] { runScript(s); });
    buttons_.push_back(b);
    return b;
}

HostedControl& Form::hostControl(
    const Guid& clsid, const TwipRect& rect, const HimetricSize& extent, const std::string& registryPath)
{
    site_.reset();
    site_ = std::make_unique<HostedControl>(widget_.get(), clsid, rect, extent, registryPath);
    return *site_;
}

Variant Form::call(int32_t dispid, std::initializer_list<ScriptArg> args)
{
    if (!site_)
        throw ScriptError(E_POINTER, "The form holds no control");
    return site_->call(dispid, args);
}

// No exception of a script may pass into Qt's signal delivery, so all are caught here.
void Form::runScript(const Script& script)
{
    std::string error;
    try {
        script();
        return;
    } catch (const ScriptError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("Script failed: ") + e.what();
    } catch (...) {
        error = "Script failed";
    }
    // Recorded before the box opens, so lastError() and errorCount() are current even while it
    // waits.
    lastError_ = error;
    ++errorCount_;
    // Showing the box may itself throw; the error then goes to stderr.
    try {
        msgBoxOk(error, caption_);
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", caption_.c_str(), error.c_str());
    }
}

std::vector<QPushButton*> Form::buttons() const { return buttons_; }

QPushButton* Form::button(const std::string& caption) const
{
    const QString want = QString::fromStdString(caption);
    for (QPushButton* b : buttons_)
        if (b->text() == want)
            return b;
    return nullptr;
}

bool Form::click(const std::string& caption)
{
    QPushButton* b = button(caption);
    if (!b)
        return false;
    // Runs the connected script before returning. Qt ignores click() on a disabled button, yet the
    // result is still true because the button was found.
    b->click();
    return true;
}

} // namespace vsys
