#pragma once
// Tags that scene objects carry and the contact rules compare against (exactly, case-sensitive).
#include <string>

namespace Tessaly::Pendlow {

struct Tag {
    Tag() = delete;
    static inline const std::string TAG_PLAYER = "Player";
    static inline const std::string TAG_COIN = "Coin";
    static inline const std::string TAG_ITEM = "Item";
    static inline const std::string TAG_CUBE = "Cube";
    static inline const std::string TAG_DESTINATION = "Destination";
    static inline const std::string TAG_DESTROY = "Lava";
    static inline const std::string TAG_DESTROY_HOLE = "DestroyHole";
    static inline const std::string TAG_ROAD = "Road";
    static inline const std::string TAG_CORNER = "Turn";
    static inline const std::string TAG_OBSTACLE = "Obstacle";
    static inline const std::string TAG_HILL = "Hill";
    static inline const std::string TAG_DETECTOR = "Detector";
    static inline const std::string TAG_SLOPE = "Slope";
    static inline const std::string TAG_SPEEDUP = "SpeedUp";
    static inline const std::string TAG_OBSTACLE_SINGLE = "ObstacleSingle";
    static inline const std::string TAG_TRAP = "Trap";
    static inline const std::string TAG_WALL = "Wall";
    // The pieces of the later worlds meet the rider themselves (player/TrackPiece.h); the tags
    // say what they are to whoever reads the road.
    static inline const std::string TAG_GATE = "Gate";
    static inline const std::string TAG_CONVEYOR = "Conveyor";
    static inline const std::string TAG_CRUMBLE = "Crumble";
    static inline const std::string TAG_DOOR = "Door";
    static inline const std::string TAG_VOID = "Void";
    static inline const std::string TAG_SWEEPER = "Sweeper";
    static inline const std::string TAG_ICE = "Ice";
    static inline const std::string TAG_GAP = "Gap";
};

}  // namespace Tessaly::Pendlow
