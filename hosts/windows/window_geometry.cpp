#include "hosts/windows/window_geometry.h"

SaverWindowGeometry ChooseWindowGeometry(bool hasParent, const ScreenRect& parentRect,
                                         int32_t screenWidth, int32_t screenHeight) {
    if (hasParent) {
        return {0, StyleChild | StyleVisible,          0,
                0, parentRect.right - parentRect.left, parentRect.bottom - parentRect.top};
    }
    return {ExStyleTopmost, StylePopup | StyleVisible, 0, 0, screenWidth, screenHeight};
}
