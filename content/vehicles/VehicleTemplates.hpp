#pragma once
// The car templates of the city, by name, each built from its tuned figures
// in resources/Vehicles/<model>.json:
//
// - the citizen cars "Car_Taxi", "Car_Van" and "Car_MamasCar";
// - the police car "Car_Police", with its siren, roof lights and map marks;
// - "Car_TransformerCar", the car form of the car-robot transformer.
//
// A car is a body on the "BigDynamic" layer with four wheel colliders (the
// front two steered), a damage status on its "Body" box, a vehicle source,
// seat and exit points, its sound set and a water sensor. Each one takes
// "CarController" (the car's driving logic, with its engine and brake
// sources and the "ScratchSparks" sparks) and its model data
// "CarSpecific_<model>" (door animator, tail lights, clips) from the pools
// on entering; it leaves "CarWreck" and the "Explosion" blast when it dies,
// and smokes through "CarSmoke_Low", "CarSmoke_Medium" and "CarSmoke_Critical".
#include <array>
#include <string_view>

namespace content::vehicles {

inline constexpr std::string_view kCarControllerTemplate = "CarController";
inline constexpr std::string_view kScratchSparksTemplate = "ScratchSparks";
inline constexpr std::string_view kCarWreckTemplate = "CarWreck";
inline constexpr std::string_view kDoorsControllerPath = "Vehicles/CarDoorsController";

// The models with a car template, "Car_" + model, and their figures' resources, "Vehicles/" + model.
inline constexpr std::array<std::string_view, 5> kCarModels{"Taxi", "Van", "MamasCar", "Police", "TransformerCar"};
inline constexpr std::array<std::string_view, 3> kCitizenCars{"Car_Taxi", "Car_Van", "Car_MamasCar"};
inline constexpr std::string_view kPoliceCar = "Car_Police";
inline constexpr std::string_view kTransformerCar = "Car_TransformerCar";

}  // namespace content::vehicles

namespace content::vehicles {
// The seated NPC driver of a citizen car: "DummyDriver" seats the posed
// "DriverModel" (the humanoid skeleton, no physics) with the driver status
// object "NpcDriverStatus" under its hips, and lets a "PedestrianMale" out
// when the driver has to leave.
inline constexpr std::string_view kDummyDriverTemplate = "DummyDriver";
inline constexpr std::string_view kDriverModelTemplate = "DriverModel";
inline constexpr std::string_view kNpcDriverStatusTemplate = "NpcDriverStatus";
// The hero's driver seat, which his template takes.
inline constexpr std::string_view kPlayerDriverStatusTemplate = "PlayerDriverStatus";
}  // namespace content::vehicles
