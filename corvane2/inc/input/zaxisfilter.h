#pragma once
//------------------------------------------------------------------------------
//  zAxisFilter: smooths a mouse axis as the mean of its last few values.
//
//  The history holds up to 8 values, the newest first; the mean covers the
//  first historySize of them.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"

class zAxisFilter
{
public:
    // a history of 4 values, all 0
    zAxisFilter();

    // 2 or more; sizes above 8 are taken as 8; the covered values restart at 0
    void SetHistorySize(int historySize);
    int GetHistorySize() const;
    // the newest value; the oldest drops out
    void Add(float value);
    // the mean of the last historySize values
    float GetAverage() const;

private:
    static constexpr int MaxHistorySize = 8;

    int historySize;
    float factor;                  // 1 / historySize
    float history[MaxHistorySize]; // newest first
};

//------------------------------------------------------------------------------
inline zAxisFilter::zAxisFilter() :
    historySize(0),
    factor(0.0f)
{
    for (float& h : this->history)
    {
        h = 0.0f;
    }
    this->SetHistorySize(4);
}

inline void zAxisFilter::SetHistorySize(int historySize)
{
    z_assert(historySize > 1);
    if (historySize > MaxHistorySize)
    {
        historySize = MaxHistorySize;
    }
    this->historySize = historySize;
    this->factor = 1.0f / float(historySize);
    for (int i = 0; i < historySize; i++)
    {
        this->history[i] = 0.0f;
    }
}

inline int zAxisFilter::GetHistorySize() const
{
    return this->historySize;
}

inline void zAxisFilter::Add(float value)
{
    for (int i = this->historySize - 1; i > 0; i--)
    {
        this->history[i] = this->history[i - 1];
    }
    this->history[0] = value;
}

inline float zAxisFilter::GetAverage() const
{
    float sum = 0.0f;
    for (int i = 0; i < this->historySize; i++)
    {
        sum += this->history[i];
    }
    return sum * this->factor;
}
