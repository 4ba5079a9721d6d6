#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Canvas;
class CenimaticCameraFinished;
class GameManager;

// An alternative opening: a start panel whose button ends the cinematic and activates
// the player.
class GameStart : public Component {
 public:
  Ref<GameManager> gameManager;
  Ref<Canvas> levelFailedCanvas;
  Ref<Canvas> levelCompleteCanvas;
  Ref<Canvas> gamePlayCanvas;
  Ref<Canvas> gameStartCanvas;
  Ref<CenimaticCameraFinished> ccf;

  static void Reflect(TypeBuilder<GameStart>& t);
  void Start() override;

  void StartGame();
  // The start panel on; the failure, completion and game-play panels off.
  void SetCanvas();
};
