/*
 * Holds the mission behind a start panel. Start finds the controller and leaves just the start
 * panel's canvas on; StartGame then ends the cinematic camera before it activates the player
 * through that controller.
 */
#include "game/mission/GameStart.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/mission/CenimaticCameraFinished.h"
#include "game/mission/GameManager.h"

void GameStart::Reflect(TypeBuilder<GameStart>& t) {
  t.Field("levelFailedCanvas", &GameStart::levelFailedCanvas)
      .Field("levelCompleteCanvas", &GameStart::levelCompleteCanvas)
      .Field("gamePlayCanvas", &GameStart::gamePlayCanvas)
      .Field("gameStartCanvas", &GameStart::gameStartCanvas)
      .Operation("StartGame", &GameStart::StartGame)
      .Operation("SetCanvas", &GameStart::SetCanvas);
}

void GameStart::Start() {
  gameManager = FindObjectOfType<GameManager>();
  SetCanvas();
}

void GameStart::SetCanvas() {
  for (Canvas* canvas : {levelFailedCanvas.Get(), levelCompleteCanvas.Get(), gamePlayCanvas.Get()}) {
    if (canvas) canvas->SetEnabled(false);
  }
  if (gameStartCanvas) gameStartCanvas->SetEnabled(true);
}

void GameStart::StartGame() {
  // Looked up at the click, not in Start; a scene without a cinematic camera goes straight to the
  // player.
  ccf = FindObjectOfType<CenimaticCameraFinished>();
  if (ccf) ccf->DeactivateCamera();
  if (gameManager) gameManager->ActivatePlayer(true);
}
