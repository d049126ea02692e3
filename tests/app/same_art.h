#pragma once

#include "app/virtual_run.h"
#include "render/renderer.h"

// Renderers decode pictures and fonts as loading goes; a test's own renderer decodes what the
// session's has decoded so far, so that both draw the same.
inline void decodeLikeTheSession(app::VirtualRun& run, render::Renderer& renderer) {
    for (const auto& [path, bytes] : run.session().movie().assets) {
        if (run.session().renderer().isDecoded(path) && !renderer.isDecoded(path)) renderer.decode(path);
    }
}
