/*
 * On Awake, settles which image to fill and gives it the store manager's icon; without an image
 * nothing happens.
 */
#include "vellum/store/AppIconImage.h"

#include "vellum/store/StoreManager.h"

namespace Vellum::Store {

void AppIconImage::Awake() {
    if (!image.get()) image = GetComponent<engine::UIImage>();
    if (engine::UIImage* target = image.get()) target->SetSprite(StoreManager::Instance().GetAppIconSprite());
}

}  // namespace Vellum::Store
