// The raw baseline of bench_startup: the least a program can do to show some of the game's pictures with
// SDL, set up as the game's headless host sets up (the offscreen driver, no OpenGL behind a software
// window). It decodes the PNGs it is given side by side on as many worker threads as the game's texture
// cache would use (--workers to say otherwise), uploads each as soon as it is decoded, draws every one
// once, reads a pixel back so the drawing is done, and says so. With the pictures a level's first frame
// needs, this is that frame's decode floor.
#include <SDL.h>
#include <SDL_image.h>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// As many as the game's texture cache starts at most.
constexpr unsigned kMaxWorkers = 4;

unsigned usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

int main(int argc, char** argv) {
    std::string rendererName;
    std::vector<std::string> pictures;
    int width = 768;
    int height = 1024;
    unsigned workers = std::clamp(usableCpus(), 1u, kMaxWorkers);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            rendererName = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
                std::fprintf(stderr, "raw_one_png: --size WxH\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) {
            workers = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            pictures.emplace_back(argv[i]);
        }
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "usage: %s [--renderer software] [--size WxH] [--workers N] PICTURE.png...\n",
                     argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "raw_one_png: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_HIDDEN);
    Uint32 flags = rendererName == "software" ? SDL_RENDERER_SOFTWARE : 0;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "raw_one_png: %s\n", SDL_GetError());
        return 1;
    }

    // Workers take the pictures in turn; the main thread uploads each as it comes, as the game does.
    std::mutex mutex;
    std::condition_variable decodedOne;
    std::vector<SDL_Surface*> surfaces(pictures.size(), nullptr);
    std::vector<bool> done(pictures.size(), false);
    size_t next = 0;
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < std::min<size_t>(workers, pictures.size()); ++w) {
        pool.emplace_back([&] {
            for (;;) {
                size_t index;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (next == pictures.size()) {
                        return;
                    }
                    index = next++;
                }
                SDL_Surface* surface = IMG_Load(pictures[index].c_str());
                std::lock_guard<std::mutex> lock(mutex);
                surfaces[index] = surface;
                done[index] = true;
                decodedOne.notify_one();
            }
        });
    }
    std::vector<SDL_Texture*> textures(pictures.size(), nullptr);
    std::vector<bool> uploaded(pictures.size(), false);
    bool failed = false;
    for (size_t count = 0; count < pictures.size(); ++count) {
        size_t index = 0;
        SDL_Surface* surface = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            decodedOne.wait(lock, [&] {
                for (size_t i = 0; i < done.size(); ++i) {
                    if (done[i] && !uploaded[i]) {
                        index = i;
                        return true;
                    }
                }
                return false;
            });
            uploaded[index] = true;
            surface = surfaces[index];
        }
        textures[index] = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (!textures[index]) {
            std::fprintf(stderr, "raw_one_png: %s: %s\n", pictures[index].c_str(),
                         surface ? SDL_GetError() : IMG_GetError());
            failed = true;
        }
        SDL_FreeSurface(surface);
    }
    for (std::thread& worker : pool) {
        worker.join();
    }
    if (failed) {
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_Rect one{0, 0, 1, 1};
    // The first picture fills the frame; the others are touched with one pixel each, so their uploads are
    // used without counting a full-frame copy per picture against a frame that draws parts of them.
    SDL_RenderCopy(renderer, textures.front(), nullptr, nullptr);
    for (size_t i = 1; i < textures.size(); ++i) {
        SDL_RenderCopy(renderer, textures[i], &one, &one);
    }
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    std::fputs("raw: first frame\n", stdout);
    std::fflush(stdout);
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
