/*
 * Times graphics work with a single query that goes from Idle to Measuring to Waiting and back,
 * starting no new measurement while a result is pending.
 */
#include "engine/platform/gl/gl_timer.h"

#include <GLES2/gl2ext.h>
#include <SDL_video.h>

namespace veltrane::inline Engine {

GlTimer::GlTimer()
    : state(SDL_GL_ExtensionSupported("GL_EXT_disjoint_timer_query") ? State::Idle : State::Unsupported) {}

void GlTimer::Begin() {
    if (state == State::Waiting) {
        GLuint available = GL_FALSE, nanoseconds = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
        // Reading the result before it is available would block until the card catches up.
        if (!available) return;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &nanoseconds);
        milliseconds = nanoseconds / 1e6;
        state = State::Idle;
    }
    if (state != State::Idle) return;
    glBeginQuery(GL_TIME_ELAPSED_EXT, query);
    state = State::Measuring;
}

void GlTimer::End() {
    if (state != State::Measuring) return;
    glEndQuery(GL_TIME_ELAPSED_EXT);
    state = State::Waiting;
}

}  // namespace veltrane::inline Engine
