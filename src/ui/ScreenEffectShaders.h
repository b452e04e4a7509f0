#pragma once

// Registers the full-screen effects' image shaders with the renderer: the shock wave, the critical
// flash, the colour grade, the bloom's four passes and the depth fog. Only the first call registers.
void RegisterScreenEffectShaders();
