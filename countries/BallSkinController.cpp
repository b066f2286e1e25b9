/*
 * Swaps the ball's sprite once, at start, for the one named after the selected country; without a
 * country, picture or sprite renderer it changes nothing.
 */
#include "countries/BallSkinController.h"

#include "countries/Countries.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void BallSkinController::Start() {
    const Country* country = Countries::Instance()->GetSelectedCountry();
    if (!country) return;
    m_countryBallSprite = Countries::GetCountryBall(country->m_name);
    auto* renderer = GetGameObject()->GetComponent<Engine::SpriteRenderer>();
    if (m_countryBallSprite && renderer) renderer->SetSprite(m_countryBallSprite);
}
