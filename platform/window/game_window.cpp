#include "platform/window/game_window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine.h"
#include "platform/image_codec.h"
#include "platform/window/designer_panel.h"
#include "platform/window/fonts.h"
#include "platform/window/gl.h"
#include "platform/window/input_feed.h"
#include "platform/window/scene_painter.h"
#include "platform/window/sound_player.h"
#include "platform/window/store_dialog.h"
#include "platform/window/ui_painter.h"

namespace farm {
namespace {

// A frame's length as the engine sees it: never 0, and a stall (the window being dragged, a
// debugger) does not turn into a burst of catch-up physics steps.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 0.1;
// Without vsync (a virtual display) frames are paced to about 60 a second.
constexpr Uint32 kPacedFrameMs = 16;

Image8 readBackBuffer(int width, int height) {
  Image8 image{width, height, 3, std::vector<std::uint8_t>(std::size_t(width * height * 3))};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
  // OpenGL counts rows from the bottom; the file counts them from the top.
  const std::size_t row = std::size_t(width) * 3;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(image.pixels.begin() + std::ptrdiff_t(row * std::size_t(y)),
                     image.pixels.begin() + std::ptrdiff_t(row * std::size_t(y + 1)),
                     image.pixels.begin() + std::ptrdiff_t(row * std::size_t(height - 1 - y)));
  return image;
}

}  // namespace

struct GameWindow::Parts {
  explicit Parts(Engine& engine)
      : engine(engine), input(engine.input), inspector(engine), storeDialog(engine.store) {}
  ~Parts() {
    sound.reset();
    scene.reset();
    ui.reset();
    if (imgui) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }

  bool open(const WindowOptions& options, std::string& error);
  void frame();
  Vector2 followWindowSize();  // the drawing surface's size, told to the input and the engine
  void handle(const SDL_Event& event);
  void toggleFullScreen();
  void carryOutRequests();  // the game's: to close, to resize
  void draw(int width, int height);
  bool writePicture(const std::string& file);  // of the back buffer, drawn but not yet shown

  Engine& engine;
  bool sdl = false;
  bool imgui = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  std::unique_ptr<ScenePainter> scene;
  std::unique_ptr<UiPainter> ui;
  std::unique_ptr<SoundPlayer> sound;
  InputFeed input;
  DesignerPanel inspector;
  StoreDialog storeDialog;
  GameFonts fonts;
  bool closed = false;
  std::optional<SDL_Rect> windowed;  // while in full screen: where the window was before
  std::uint64_t frames = 0;
  double lastFrameAt = 0;
  std::function<void(double)> fed;
};

bool GameWindow::Parts::open(const WindowOptions& options, std::string& error) {
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const auto create = [&] {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.width, options.height, flags);
  };
  window = create();
  if (!window) {  // no multisampling on this display: try without it
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = create();
  }
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    return false;
  }
  vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  imgui = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the inspector's layout is not saved next to the player's files
  fonts = loadGameFonts(engine.log);
  io.FontDefault = fonts.inspector;
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");

  scene = std::make_unique<ScenePainter>(engine);
  if (!scene->error().empty()) {
    error = scene->error();
    return false;
  }
  ui = std::make_unique<UiPainter>(engine, fonts);
  sound = std::make_unique<SoundPlayer>(engine);
  followWindowSize();  // the scene starts on the screen it is shown on
  lastFrameAt = engine.clock.realTime();
  return true;
}

void GameWindow::Parts::handle(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    closed = true;
    return;
  }
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    if (event.key.keysym.sym == SDLK_F11) {
      toggleFullScreen();
      return;
    }
    if (event.key.keysym.sym == SDLK_F1) {
      inspector.visible = !inspector.visible;
      return;
    }
  }
  // While the inspector is open, what lands on its windows is the designer's, not the player's;
  // while the store's dialog is open, the game waits for its answer.
  const ImGuiIO& io = ImGui::GetIO();
  if ((storeDialog.open() ||
       (inspector.visible && (io.WantCaptureMouse || io.WantCaptureKeyboard))) &&
      InputFeed::isPointerOrKey(event))
    return;
  input.handle(event);
}

// Full screen is the window without its frame over the whole display it is on, placed there by
// the game itself: a full-screen request that no window manager carries out (a bare X server, a
// kiosk) would leave the picture in a window of the old size. Out of full screen the window gets
// its frame, size and place back.
void GameWindow::Parts::toggleFullScreen() {
  if (windowed) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed->w, windowed->h);
    SDL_SetWindowPosition(window, windowed->x, windowed->y);
    windowed.reset();
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
  windowed.emplace();
  SDL_GetWindowPosition(window, &windowed->x, &windowed->y);
  SDL_GetWindowSize(window, &windowed->w, &windowed->h);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
}

void GameWindow::Parts::carryOutRequests() {
  WindowRequests& requests = engine.windowRequests;
  if (std::exchange(requests.close, false)) closed = true;
  if (const auto size = std::exchange(requests.size, std::nullopt)) {
    if (windowed) toggleFullScreen();
    SDL_SetWindowSize(window, int(size->x), int(size->y));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

Vector2 GameWindow::Parts::followWindowSize() {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(window, &width, &height);
  input.setWindowSize(windowWidth, windowHeight, width, height);
  engine.screenSize = Vector2(std::max(width, 1), std::max(height, 1));  // camera and UI follow
  return engine.screenSize;
}

void GameWindow::Parts::frame() {
  const Uint32 startedAt = SDL_GetTicks();
  followWindowSize();  // for the pointer's events, which came while the window was so
  for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
  const Vector2 size = followWindowSize();  // a key or the player may have changed it

  const double now = engine.clock.realTime();
  const double seconds = std::clamp(now - lastFrameAt, kShortestFrame, kLongestFrame);
  lastFrameAt = now;
  engine.clock.followSystemWall();
  if (fed) fed(seconds);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  engine.frame(seconds);
  carryOutRequests();
  sound->update();
  // The system's pointer shows unless the game draws its own, and always over the designer's
  // tools and the store's dialog.
  const bool pointer = engine.display.pointerVisible || inspector.visible || storeDialog.open();
  SDL_ShowCursor(pointer ? SDL_ENABLE : SDL_DISABLE);
  draw(int(size.x), int(size.y));
  ++frames;
  if (!vsync) {
    const Uint32 spent = SDL_GetTicks() - startedAt;
    if (spent < kPacedFrameMs) SDL_Delay(kPacedFrameMs - spent);
  }
}

bool GameWindow::Parts::writePicture(const std::string& file) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return engine.files.writeNow(file, encodePng(readBackBuffer(width, height)));
}

void GameWindow::Parts::draw(int width, int height) {
  glViewport(0, 0, width, height);
  scene->draw(width, height);
  ui->draw(*ImGui::GetBackgroundDrawList());
  storeDialog.draw(fonts.labelsAt(20).first);
  inspector.draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

GameWindow::GameWindow(Engine& engine) : parts_(std::make_unique<Parts>(engine)) {}

GameWindow::~GameWindow() = default;

bool GameWindow::open(const WindowOptions& options, std::string& error) {
  return parts_->open(options, error);
}

bool GameWindow::run(std::uint64_t frames, const std::string& screenshot) {
  Parts& p = *parts_;
  for (std::uint64_t i = 0; !p.closed && (frames == 0 || i < frames); ++i) {
    p.frame();
    const bool last = frames > 0 && i + 1 == frames;
    if (last && !screenshot.empty() && !p.writePicture(screenshot)) return false;
    SDL_GL_SwapWindow(p.window);
  }
  return true;
}

bool GameWindow::screenshot(const std::string& file) {
  Parts& p = *parts_;
  const Vector2 size = p.followWindowSize();
  // Twice: ImGui lays a new dialog out in its first frame and shows it from the second.
  for (int pass = 0; pass < 2; ++pass) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    p.draw(int(size.x), int(size.y));
  }
  return p.writePicture(file);
}

bool GameWindow::closed() const { return parts_->closed; }

bool GameWindow::fullScreen() const { return parts_->windowed.has_value(); }

Vector2 GameWindow::windowedSize() const {
  const Parts& p = *parts_;
  if (p.windowed) return Vector2(p.windowed->w, p.windowed->h);
  int width = 0, height = 0;
  SDL_GetWindowSize(p.window, &width, &height);
  return Vector2(width, height);
}

std::uint64_t GameWindow::framesRun() const { return parts_->frames; }

bool GameWindow::inspectorVisible() const { return parts_->inspector.visible; }

void GameWindow::setInspectorVisible(bool visible) { parts_->inspector.visible = visible; }

void GameWindow::onFrame(std::function<void(double)> fed) { parts_->fed = std::move(fed); }

}  // namespace farm
