#include "engine/core/Scene.h"

int main() {
  engine::Scene scene;
  scene.Step(10);
  return 0;
}
