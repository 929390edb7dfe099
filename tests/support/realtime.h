#pragma once
// Waiting on things that run in real time (the audio engine's own thread): frames are run,
// 10 ms apart, until a condition holds.
#include <chrono>
#include <thread>

namespace testenv
{
// frame() then pred() until pred holds (true) or the seconds have passed (false)
template<class FRAME, class PRED> bool FramesUntil(FRAME frame, PRED pred, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        frame();
        if (pred())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}
