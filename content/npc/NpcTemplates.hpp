#pragma once
// The city NPCs' templates, each pooled by its name.
//
// Every NPC kind ("PedestrianMale", "PedestrianFemale", "GangMember",
// "PoliceOfficer", "Soldier") is a capsule on a rigid body on the
// "Character" layer with the humanoid skeleton (metarig naming,
// "Model/metarig/hips/...") as its visible model, an animator that plays the
// calm NPC controller with root motion, the humanoid NPC root with its three
// controllers (the kind's quiet one first), the humanoid status with the
// kind's faction, health and reward, its links to the bones, a voice, and a
// water sensor. A knocked-over NPC becomes "NpcRagdoll" (the same skeleton
// with a body, a collider and a joint per main bone), which takes the shared
// wake-up component ("RagdollWakeUper") when it may get up.
//
// The controllers are templates of their own: "NpcSimpleController" and
// "NpcPedestrianController" (each with its obstacle sensor in front of the
// NPC) and "NpcSmartController", the fight-or-flee controller's slot, which
// so far only hands the NPC's animator the fight-or-flee animator controller.
#include <span>
#include <string_view>

#include "city/npc/ActionType.hpp"
#include "city/npc/BaseNPC.hpp"
#include "player/damage/Faction.hpp"

namespace content::npc {

inline constexpr std::string_view kPedestrianMale = "PedestrianMale";
inline constexpr std::string_view kPedestrianFemale = "PedestrianFemale";
inline constexpr std::string_view kGangMember = "GangMember";
inline constexpr std::string_view kPoliceOfficer = "PoliceOfficer";
inline constexpr std::string_view kSoldier = "Soldier";
inline constexpr std::string_view kNpcRagdoll = "NpcRagdoll";
inline constexpr std::string_view kSimpleController = "NpcSimpleController";
inline constexpr std::string_view kPedestrianController = "NpcPedestrianController";
inline constexpr std::string_view kSmartController = "NpcSmartController";

// Seconds a dead NPC's ragdoll lies before it goes back to its pool.
inline constexpr float kRagdollDestroyTime = 10.0f;
inline constexpr float kNpcMass = 70.0f;
inline constexpr float kCapsuleRadius = 0.3f;
inline constexpr float kCapsuleHeight = 1.8f;

// What sets one NPC kind apart.
struct NpcKind {
    std::string_view name;
    Game::Faction faction;
    float health;
    float experience;
    Game::ActionType action;
    Game::BaseNPC::NPCControllerType quiet;
    // The clips of its voice are named after this.
    std::string_view voice;
};

inline constexpr NpcKind kNpcKinds[] = {
    {kPedestrianMale, Game::Faction::Civilian, 100.0f, 50.0f, Game::ActionType::Coward,
     Game::BaseNPC::NPCControllerType::Pedestrian, "MaleVoice"},
    {kPedestrianFemale, Game::Faction::Civilian, 80.0f, 50.0f, Game::ActionType::Coward,
     Game::BaseNPC::NPCControllerType::Pedestrian, "FemaleVoice"},
    {kGangMember, Game::Faction::Gang, 150.0f, 100.0f, Game::ActionType::Agressive,
     Game::BaseNPC::NPCControllerType::Simple, "GangVoice"},
    {kPoliceOfficer, Game::Faction::Police, 150.0f, 100.0f, Game::ActionType::Agressive,
     Game::BaseNPC::NPCControllerType::Simple, "PoliceVoice"},
    {kSoldier, Game::Faction::Military, 250.0f, 150.0f, Game::ActionType::Agressive,
     Game::BaseNPC::NPCControllerType::Simple, "SoldierVoice"},
};

}  // namespace content::npc
