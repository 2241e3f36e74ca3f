# PlektraAgent's resource script. Include this from the CMakeLists.txt that creates a target
# needing the agent's resources and add ${PLK_AGENT_RC} to that target's sources:
#   include(${CMAKE_SOURCE_DIR}/agent/shell/res/AgentResources.cmake)
#   add_executable(PlektraAgent WIN32 ... ${PLK_AGENT_RC})
set(PLK_AGENT_RES_DIR ${CMAKE_SOURCE_DIR}/agent/shell/res)
set(PLK_AGENT_RC ${PLK_AGENT_RES_DIR}/PlektraAgent.rc)
# The resource compiler reads these too; rebuild when they change.
set_source_files_properties(${PLK_AGENT_RC} PROPERTIES OBJECT_DEPENDS
  "${PLK_AGENT_RES_DIR}/Resource.h;${PLK_AGENT_RES_DIR}/Plektra.ico;${PLK_AGENT_RES_DIR}/Connected.ico;${PLK_AGENT_RES_DIR}/Disconnected.ico;${PLK_GENERATED_DIR}/agent/shell/res/PlektraAgent.manifest;${PLK_GENERATED_DIR}/PlektraVersion.h")
