#pragma once

#include <string>

// The numbers of the -fps overlay: frames per second and the process's CPU load (its CPU
// time over wall time, in percent of one core), taken afresh about once a second.
class FpsMeter {
  public:
    // One frame drawn at wall time `wall` (seconds) with `cpu` seconds of CPU used so far.
    void Frame(double wall, double cpu);
    double Fps() const { return fps; }
    double LoadPercent() const { return load; }
    // "FPS: 29.4" and "Load: 3.1%", as XScreenSaver's GL hacks show them.
    std::string FpsLine() const;
    std::string LoadLine() const;

  private:
    bool started = false;
    double since = 0.0;
    double cpuSince = 0.0;
    int frames = 0;
    double fps = 0.0;
    double load = 0.0;
};

// Draws the two lines in the window's lower left corner, white on a dark box, with a small
// font of its own, over whatever the frame holds; the GL state is left as it was.
void DrawFpsOverlay(const FpsMeter& meter, int windowWidth, int windowHeight);

// The overlay's box in window pixels from the lower left corner (for tests).
constexpr int FpsBoxWidth = 160;
constexpr int FpsBoxHeight = 44;

// Wall and CPU seconds of this process, for FpsMeter::Frame.
double WallSeconds();
double CpuSeconds();
