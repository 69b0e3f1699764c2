#pragma once
// A one-shot look for the next registered entity. DXF import and 2D text set
// it; registration applies it and puts it back to these values.
struct CPendingStyle {
    bool pending = false;
    int color = 516; // legacy white
    int lineType = 0;
    double width = 0.1;

    void Reset() { *this = CPendingStyle{}; }
};

extern CPendingStyle PendingStyleOverride;
