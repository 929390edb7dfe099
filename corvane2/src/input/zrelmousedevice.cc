#include "input/zrelmousedevice.h"

#include "input/zdi8server.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"

#include <cstdio>

namespace
{
const char* const axisLetters[] = {"x", "y", "z", "r", "s", "t", "u", "v", "w"};
const int numAxisLetters = int(sizeof(axisLetters) / sizeof(axisLetters[0]));
const float rawScale = 0.1f;
}

zRelMouseDevice::zRelMouseDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons,
                                 int numPovs) :
    zInputDevice(ks, is, devId, numAxes, numButtons, numPovs),
    xMoved(false),
    yMoved(false)
{
    this->xFilter.SetHistorySize(5);
    this->yFilter.SetHistorySize(5);
    if (numAxes > 0)
    {
        this->SetNumValues(2 * numAxes);
    }
}

int zRelMouseDevice::GetId() const
{
    return zInputEvent::RelMouse | this->devId;
}

void zRelMouseDevice::Export(zRoot* dir)
{
    z_assert(dir);
    zKernelServer* ks = this->kernelServer;
    char name[64];
    ks->PushCwd(dir);
    std::snprintf(name, sizeof(name), "relmouse%d", this->devId);
    ks->PushCwd(ks->New("zroot", name));
    zRoot* devChannels = ks->New("zroot", "channels");
    z_assert(devChannels);
    ks->PushCwd(devChannels);
    const int id = this->GetId();
    for (int i = 0; i < this->numAxes && i < numAxisLetters; i++)
    {
        std::snprintf(name, sizeof(name), "-%s", axisLetters[i]);
        this->ExportAxis(id, name, 2 * i);
        std::snprintf(name, sizeof(name), "+%s", axisLetters[i]);
        this->ExportAxis(id, name, 2 * i + 1);
        std::snprintf(name, sizeof(name), "-%sbtn", axisLetters[i]);
        this->ExportButton(id, name, this->numButtons + 2 * i);
        std::snprintf(name, sizeof(name), "+%sbtn", axisLetters[i]);
        this->ExportButton(id, name, this->numButtons + 2 * i + 1);
    }
    for (int j = 0; j < this->numButtons; j++)
    {
        std::snprintf(name, sizeof(name), "btn%d", j);
        this->ExportButton(id, name, j);
    }
    ks->PopCwd();
    ks->PopCwd();
    ks->PopCwd();
}

void zRelMouseDevice::BeginFrame()
{
    this->xMoved = false;
    this->yMoved = false;
}

void zRelMouseDevice::OnAxis(int axis, int value)
{
    if (axis == 0)
    {
        this->xMoved = true;
    }
    else if (axis == 1)
    {
        this->yMoved = true;
    }
    float v = float(value) * rawScale;
    if (axis == 0)
    {
        this->xFilter.Add(v);
        v = this->xFilter.GetAverage();
    }
    else if (axis == 1)
    {
        this->yFilter.Add(v);
        v = this->yFilter.GetAverage();
    }

    const int id = this->GetId();
    if (axis == 2)
    {
        // a wheel notch is a click of its direction's button
        const int button = this->numButtons + ((value < 1) ? 4 : 5);
        this->PutButtonDownEvent(id, button);
        this->PutButtonUpEvent(id, button);
        return;
    }
    if (2 * axis + 1 >= this->numValues)
    {
        return;
    }
    const float f = this->inputServer->GetMouseFactor();
    if (this->inputServer->GetInvertMouse() && axis == 1)
    {
        v = -v;
    }
    const float negPart = f * ((v < 0.0f) ? -v : 0.0f);
    const float posPart = f * ((v > 0.0f) ? v : 0.0f);
    this->PutAxisEvent(id, 2 * axis, negPart);
    this->PutAxisEvent(id, 2 * axis + 1, posPart);
    this->PutButtonFromAxis(id, this->numButtons + 2 * axis, this->GetValue(2 * axis), negPart);
    this->PutButtonFromAxis(id, this->numButtons + 2 * axis + 1, this->GetValue(2 * axis + 1), posPart);
    this->SetValue(2 * axis, negPart);
    this->SetValue(2 * axis + 1, posPart);
}

void zRelMouseDevice::OnButton(int btnNum, bool pressed)
{
    z_assert((btnNum >= 0) && (btnNum < this->numButtons));
    if (pressed)
    {
        this->PutButtonDownEvent(this->GetId(), btnNum);
    }
    else
    {
        this->PutButtonUpEvent(this->GetId(), btnNum);
    }
}

void zRelMouseDevice::EndFrame()
{
    if (this->numAxes > 0 && !this->xMoved)
    {
        this->xFilter.Add(0.0f);
        this->ResetAxis(0);
    }
    if (this->numAxes > 1 && !this->yMoved)
    {
        this->yFilter.Add(0.0f);
        this->ResetAxis(1);
    }
}

void zRelMouseDevice::ResetAxis(int axis)
{
    const int id = this->GetId();
    this->PutAxisEvent(id, 2 * axis, 0.0f);
    this->PutAxisEvent(id, 2 * axis + 1, 0.0f);
    for (int part = 0; part < 2; part++)
    {
        const int index = 2 * axis + part;
        if (this->GetValue(index) > 0.0f)
        {
            this->PutButtonUpEvent(id, this->numButtons + index);
        }
        this->SetValue(index, 0.0f);
    }
}
