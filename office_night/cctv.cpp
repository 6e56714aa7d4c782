#include "office_night/cctv.h"

namespace office {

CCTV* CCTV::instance = nullptr;

void CCTV::awake() { instance = this; }
void CCTV::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CCTV::Close() { tv_bool = false; }

}  // namespace office
