// Where a started cast is aimed: at the aimed point (kept within reach and
// inside the arena), along the aimed direction to its full reach, or at the
// caster itself.
#pragma once

enum class CastAim { at_point, along_direction, at_self };
