#pragma once

// Tests, tools and benchmarks build the scene more than once per process: this drops every
// scene object, the texture cache (its textures belong to the context) and the context,
// and returns the frame state to that of a fresh process.
void ReleaseScene();
