#pragma once
// The built control as a host has it: made by class identifier from the
// registered module, activated in a window, called by dispatch identifier.
#include "tests/support/ModuleFixture.h"
#include "tests/support/QtApp.h"

#include "control/contract/VelumIds.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/OleControl.h"
#include "platform/ui/ModalService.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace testsupport {

struct HostedControl : RegisteredModule {
    std::unique_ptr<QWidget> frame;
    vsys::Dispatch* control = nullptr;
    vsys::OleControl* ole = nullptr;
    // The window SetUp gives the control; 0 leaves it without one.
    int width = 640;
    int height = 480;

    void SetUp() override
    {
        RegisteredModule::SetUp();
        qtApp();
        makeControl();
        if (width > 0 && height > 0)
            activate(width, height);
    }
    void TearDown() override
    {
        vsys::ModalService::clearResponder();
        destroy();
        RegisteredModule::TearDown();
    }

    void makeControl()
    {
        std::string why;
        ASSERT_EQ(vsys::createInstanceByClsid(
                      velum::CLSID_Tessel, vsys::IID_IDispatch, reinterpret_cast<void**>(&control), &why),
            vsys::S_OK)
            << why;
        ASSERT_EQ(control->queryInterface(vsys::IID_IOleControlHost, reinterpret_cast<void**>(&ole)), vsys::S_OK);
    }
    void activate(int w, int h)
    {
        frame = std::make_unique<QWidget>();
        frame->resize(w, h);
        frame->show();
        ASSERT_EQ(ole->activate(frame.get(), 0, 0, w, h), vsys::S_OK);
        settle();
    }
    void destroy()
    {
        if (ole) {
            ole->deactivate();
            ole->release();
            ole = nullptr;
        }
        if (control) {
            control->release();
            control = nullptr;
        }
        frame.reset();
    }

    // Arguments in parameter order; reversed here as a caller lays them out.
    vsys::HRESULT call(int32_t id, std::vector<vsys::Variant> args = {}, vsys::Variant* result = nullptr)
    {
        return invokeMethod(*control, id, std::move(args), result);
    }
    vsys::HRESULT callByName(const char* name, std::vector<vsys::Variant> args = {}, vsys::Variant* result = nullptr)
    {
        int32_t id = 0;
        const vsys::HRESULT hr = control->idOfName(name, id);
        return hr == vsys::S_OK ? call(id, std::move(args), result) : hr;
    }
};

} // namespace testsupport
