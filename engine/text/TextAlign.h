// Where text sits in the rectangle it is laid out in.
#pragma once

enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
enum class VerticalAlignment { TOP, CENTER, BOTTOM };
