#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/CoreFixture.h"
#include "game/promo/InhouseAdsHandler.h"
#include "game/promo/Utils.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PackageId.h"
#include "platform/files/Files.h"
#include "support/LocalHttpServer.h"

// A fresh run of the program as the promotion sees it (class-wide flags cleared, links recorded,
// the app's own id set), an engine on a memory store with a data folder of its own, and a local
// HTTP server. Pages are built in code: main and back slots (images with buttons), a prompt, and
// the two lines that say whether any slot holds a game.
class PromoFixture : public CoreFixture {
 protected:
  static constexpr const char* kOwnId = "com.duskridge.game";

  PromoFixture() {
    InhouseAdsHandler::ResetRunState();
    platform::device::SetRunningPackageId(kOwnId);
    platform::device::ClearRecordedLinks();
  }
  ~PromoFixture() override {
    InhouseAdsHandler::ResetRunState();
    platform::device::ClearRecordedLinks();
  }

  struct Page {
    InhouseAdsHandler* handler;
    std::vector<Image*> mainSlots;
    std::vector<Image*> backSlots;
    Canvas* prompt;
    Entity* emptyNotice;
    Entity* slotsHint;
  };

  // A page in the scene, after its first frame.
  Page Visit(int mainSlots = 1, int backSlots = 2, const std::string& url = "") {
    Page page;
    Entity* root = CreateEntity("Promo");
    page.handler = root->Add<InhouseAdsHandler>();
    page.handler->LogOn = true;
    page.handler->configFileUrl = url.empty() ? server.Url("/descriptor.json") : url;
    page.handler->downloadTimeoutSeconds = downloadTimeoutSeconds;
    for (int i = 0; i < mainSlots + backSlots; ++i) {
      Entity* slot = CreateEntity("Slot " + std::to_string(i), root);
      Image* image = slot->Add<Image>();
      slot->Add<Button>();
      (i < mainSlots ? page.mainSlots : page.backSlots).push_back(image);
      (i < mainSlots ? page.handler->mainAds : page.handler->backAds).push_back(image);
    }
    Entity* prompt = CreateEntity("Install Prompt", root);
    page.prompt = prompt->Add<Canvas>();
    page.prompt->SetEnabled(false);
    page.handler->CnvInstallApp = page.prompt;
    page.emptyNotice = CreateEntity("Nothing Yet", root);
    page.slotsHint = CreateEntity("Hint", root);
    page.handler->emptyNotice = page.emptyNotice;
    page.handler->slotsHint = page.slotsHint;
    pages.push_back(root);
    Step();
    return page;
  }

  // Ends the visit: the menu scene goes, with its page.
  void Leave() {
    for (Entity* root : pages) Object::Destroy(root);
    pages.clear();
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1.0f / 60.0f, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Steps until `done` holds (true) or a minute of wall time has passed (false): the
  // transfers and file writes run on threads that take what a loaded machine gives them.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool StepUntilLogged(const std::string& text) {
    return StepUntil([&] { return Logged(text); });
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int LoggedCount(const std::string& text) const {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(text) != std::string::npos;
    return count;
  }

  static bool Shown(const Image* slot) { return slot->color.a == 1.0f && slot->sprite != nullptr; }
  static bool Hidden(const Image* slot) { return slot->color.a == 0.0f; }

  std::string DataFile(const std::string& name) const { return (dataFolder.Path() / name).string(); }
  std::string Cached() const { return platform::files::ReadText(DataFile("CustomAdsFile.json")).value_or(""); }
  static std::string IconFile(int index) { return MyCustomCode::Utils::GetImagePath(index); }

  LocalHttpServer server;
  float downloadTimeoutSeconds = 5.0f;

 private:
  std::vector<Entity*> pages;
};
