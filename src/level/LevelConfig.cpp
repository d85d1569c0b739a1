/*
 * Registers the level asset and the record types its lists hold, with position and rotation
 * described once in ObjectInfo and taken up by the other records through Base.
 */
#include "level/LevelConfig.h"

ENGINE_REGISTER_RECORD(ObjectInfo, "ObjectInfo") {
    type.Field("position", &ObjectInfo::position).Field("rotation", &ObjectInfo::rotation);
}
ENGINE_REGISTER_RECORD(TransformInfo, "TransformInfo") {
    type.Base<ObjectInfo>().Field("scale", &TransformInfo::scale);
}
// Based on ObjectInfo rather than TransformInfo, so scale is registered here a second time,
// against SegmentInfo's own member.
ENGINE_REGISTER_RECORD(SegmentInfo, "SegmentInfo") {
    type.Base<ObjectInfo>().Field("prefab", &SegmentInfo::prefab).Field("scale", &SegmentInfo::scale);
}
ENGINE_REGISTER_RECORD(ObstacleInfo, "ObstacleInfo") { type.Base<ObjectInfo>().Field("prefab", &ObstacleInfo::prefab); }
ENGINE_REGISTER_RECORD(CubeInfo, "CubeInfo") { type.Base<ObjectInfo>().Field("prefab", &CubeInfo::prefab); }
ENGINE_REGISTER_RECORD(CollectableInfo, "CollectableInfo") {
    type.Base<ObjectInfo>().Field("prefab", &CollectableInfo::prefab).Field("type", &CollectableInfo::type);
}

// The enviroment field is a plain string, while the others are lists of the records above.
ENGINE_REGISTER_ASSET(LevelConfig, "LevelConfig") {
    type.Field("roads", &LevelConfig::roads)
        .Field("obstacles", &LevelConfig::obstacles)
        .Field("cubes", &LevelConfig::cubes)
        .Field("coins", &LevelConfig::coins)
        .Field("items", &LevelConfig::items)
        .Field("enviroment", &LevelConfig::enviroment)
        .Field("dercoObjects", &LevelConfig::dercoObjects);
}
