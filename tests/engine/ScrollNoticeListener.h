#include "support/ScrollNoticeListener.h"
