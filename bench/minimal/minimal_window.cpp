// The practical limit of the game's drawing stack: an SDL window like the game's, cleared
// and given one SDL_RenderGeometry call of N thin triangles a frame (a wandering strip,
// like a curve), then presented. Nothing else: no textures, no game.
//
//   minimal_window [--windowed WxH] [--triangles N] [--seconds S] [--fps-cap N]
//                  [--frame-times FILE] [--frames N]
//
// Without --fps-cap the frames are paced by vsync where the display gives it and by our own
// wait at 60 a second otherwise (as the game does); --fps-cap 0 is uncapped. --frames N ends
// after N presented frames (--frames 1: launch to the first frame). Prints frames, seconds
// and frames a second; --frame-times writes each frame's duration in microseconds.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Settings {
    int width = 960;
    int height = 640;
    long triangles = 2000;
    double seconds = 10.0;
    int fpsCap = -1;  // -1: vsync, or our wait at 60 without it
    long frames = 0;  // 0: until the time is up
    std::string frameTimes;
};

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "minimal_window: %s needs a value\n", arg.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--windowed") {
            if (std::sscanf(value, "%dx%d", &s.width, &s.height) != 2 || s.width < 1 || s.height < 1) {
                return false;
            }
        } else if (arg == "--triangles") {
            s.triangles = std::max(0L, std::strtol(value, nullptr, 10));
        } else if (arg == "--seconds") {
            s.seconds = std::strtod(value, nullptr);
        } else if (arg == "--fps-cap") {
            s.fpsCap = static_cast<int>(std::strtol(value, nullptr, 10));
        } else if (arg == "--frames") {
            s.frames = std::strtol(value, nullptr, 10);
        } else if (arg == "--frame-times") {
            s.frameTimes = value;
        } else {
            std::fprintf(stderr, "minimal_window: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// Quads of two triangles along a path that winds over the window, 3 pixels wide, 4 long.
std::vector<SDL_Vertex> strip(long triangles, int width, int height) {
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<std::size_t>(triangles) * 3);
    const SDL_Color colour{60, 220, 255, 230};
    double x = width * 0.5;
    double y = height * 0.5;
    double heading = 0.0;
    for (long t = 0; t + 1 < triangles; t += 2) {
        heading += 0.05 * std::sin(t * 0.013);
        double nx = x + 4.0 * std::cos(heading);
        double ny = y + 4.0 * std::sin(heading);
        if (nx < 10 || nx > width - 10 || ny < 10 || ny > height - 10) {
            heading += 2.0;
            nx = x;
            ny = y;
        }
        const float ox = static_cast<float>(-1.5 * std::sin(heading));
        const float oy = static_cast<float>(1.5 * std::cos(heading));
        const SDL_FPoint a{static_cast<float>(x) + ox, static_cast<float>(y) + oy};
        const SDL_FPoint b{static_cast<float>(x) - ox, static_cast<float>(y) - oy};
        const SDL_FPoint c{static_cast<float>(nx) + ox, static_cast<float>(ny) + oy};
        const SDL_FPoint d{static_cast<float>(nx) - ox, static_cast<float>(ny) - oy};
        for (const SDL_FPoint& p : {a, b, c, b, d, c}) {
            v.push_back({p, colour, {0, 0}});
        }
        x = nx;
        y = ny;
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    const bool vsync = s.fpsCap < 0;
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0))
               : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    const std::vector<SDL_Vertex> vertices = strip(s.triangles, pw, ph);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // A display that claims vsync and presents faster than 60 a second does not give it.
    const double interval = s.fpsCap > 0 ? 1.0 / s.fpsCap : (s.fpsCap == 0 ? 0.0 : 1.0 / 60.0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point next = start;
    std::vector<long> durations;
    bool waitOurselves = !vsync && interval > 0.0;
    long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            running = running && event.type != SDL_QUIT;
        }
        if (waitOurselves) {
            std::this_thread::sleep_until(next);
        }
        const Clock::time_point now = Clock::now();
        if (frames > 0) {
            durations.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        }
        last = now;
        const auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        next = now - next > step ? now + step : next + step;
        if (vsync && durations.size() == 30) {
            std::vector<long> sorted = durations;
            std::nth_element(sorted.begin(), sorted.begin() + 15, sorted.end());
            waitOurselves = sorted[15] < 0.75 * interval * 1e6;
        }

        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderPresent(renderer);
        ++frames;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if ((s.frames > 0 && frames >= s.frames) || (s.frames == 0 && elapsed >= s.seconds)) {
            running = false;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("frames=%ld\nseconds=%.3f\nfps=%.2f\ntriangles=%zu\n", frames, seconds, frames / seconds,
                vertices.size() / 3);
    if (!s.frameTimes.empty()) {
        if (std::FILE* f = std::fopen(s.frameTimes.c_str(), "w")) {
            for (long d : durations) {
                std::fprintf(f, "%ld\n", d);
            }
            std::fclose(f);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
