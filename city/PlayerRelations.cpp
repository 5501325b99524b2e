#include "city/PlayerRelations.hpp"

namespace Game {

Relations PlayerRelations::CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations relations) {
    switch (relations) {
        case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
        case Relations::Neutral: RelationValue = 0.0f; break;
        case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
    }
}

int WantedStars(float policeRelationValue) {
    // Only a standing below 0 is wanted: a friendly standing must not read as
    // wanted, however large.
    if (!(policeRelationValue < 0.0f)) return 0;
    const float stars = -policeRelationValue / PlayerRelations::OneStarWeight;
    if (stars >= 2147483648.0f) return 2147483647;
    return static_cast<int>(stars);
}

}  // namespace Game
