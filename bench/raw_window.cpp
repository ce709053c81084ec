// The raw baseline of bench_window: the least a program can do to show one of the game's full-window
// pictures in a window at 60 frames a second with SDL, on the renderer asked for (vsync asked for as the
// game asks, and a precise sleep to the next sixtieth, as a bare loop done right would). It runs until
// SIGTERM or the window closes, then writes the frames it presented to --out.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleepFor(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    timespec left{static_cast<time_t>(seconds),
                  static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string rendererName;
    std::string out;
    const char* picture = nullptr;
    int width = 576;
    int height = 768;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            rendererName = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
                std::fprintf(stderr, "raw_window: --size WxH\n");
                return 2;
            }
        } else {
            picture = argv[i];
        }
    }
    if (!picture) {
        std::fprintf(stderr, "usage: %s [--renderer software|gl] [--size WxH] [--out FILE] PICTURE.png\n",
                     argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "raw_window: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 windowFlags = SDL_WINDOW_SHOWN | (rendererName == "gl" ? SDL_WINDOW_OPENGL : 0);
    SDL_Window* window =
        SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    Uint32 flags = SDL_RENDERER_PRESENTVSYNC |
                   (rendererName == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    SDL_Surface* surface = renderer ? IMG_Load(picture) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "raw_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    long frames = 0;
    const double step = 1.0 / 60.0;
    double due = now();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            }
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        due += step;
        const double left = due - now();
        if (left < -step) {
            due = now();
        }
        sleepFor(left);
    }
    if (!out.empty()) {
        if (FILE* file = std::fopen(out.c_str(), "w")) {
            std::fprintf(file, "%ld\n", frames);
            std::fclose(file);
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
