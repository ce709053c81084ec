// The raw baseline of bench_startup: the least a program can do to show one of the game's pictures with
// SDL, set up as the game's headless host sets up (the offscreen driver, no OpenGL behind a software
// window). It decodes one PNG, draws it once, reads a pixel back so the drawing is done, and says so.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string rendererName;
    const char* picture = nullptr;
    int width = 768;
    int height = 1024;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            rendererName = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
                std::fprintf(stderr, "raw_one_png: --size WxH\n");
                return 2;
            }
        } else {
            picture = argv[i];
        }
    }
    if (!picture) {
        std::fprintf(stderr, "usage: %s [--renderer software] [--size WxH] PICTURE.png\n", argv[0]);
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
    SDL_Surface* surface = renderer ? IMG_Load(picture) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "raw_one_png: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    std::fputs("raw: first frame\n", stdout);
    std::fflush(stdout);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
