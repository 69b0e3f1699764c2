#pragma once
// The strip at the bottom of the control: the cursor read-out and the prompt.
#include "platform/ui/Panel.h"

#include <string>

class CPromptBarDlg : public vsys::Panel {
public:
    bool Create(vsys::Window* parent);

    void SetPrompt(const std::string& text);
    std::string GetPrompt() const;
    void SetReadout(const std::string& text);
    std::string GetReadout() const;
    // The read-out of a model point, "%.3f,%.3f,%.3f".
    static std::string FormatPoint(double x, double y, double z);

    void onSize(int cx, int cy) override;
    bool onCommand(int id) override;
};
