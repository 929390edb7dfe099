#pragma once
//------------------------------------------------------------------------------
//  UI::Console: where the game's managers, actions and properties write
//  their designer-facing trace lines.
//
//  One console exists while the game subsystem is set up; users reach it
//  through Instance, which stops the program when there is none. The base
//  passes every line to the engine log; the on-screen console derived from
//  it shows the recent lines while it is visible.
//
//  Printf formats into one static buffer of 32,768 bytes (longer output is
//  cut), appends a line feed and calls Print: it is not re-entrant and
//  belongs to the main thread.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zstring.h"

namespace UI
{
class Console : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Console);

public:
    // registers the one console; fatal when one exists
    Console();
    ~Console() override;
    // fatal when none exists
    static Console* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's ------------------------------------------
    // hands the text to the engine log as it is
    virtual void Print(const zString& text);
    virtual void Show();
    virtual void Hide();

    // C printf rules; one line
    void Printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    static constexpr int PrintfBufferSize = 32768;

protected:
    bool visible;

private:
    static Console* Singleton;
};
}
