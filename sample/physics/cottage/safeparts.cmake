# The physics composites of the cottage's wall safe, the parts that hang on its front: the door
# "cottage/safe" (the entity "Tresor"), a number wheel of the lock "cottage/safewheel" (the six
# wheels "Tresorrad1" to "Tresorrad6") and the handle "cottage/safehandle" ("Griff"). Written at
# build time into the data folder's physics:cottage/ by
#   cmake -DOUT=<folder> -P safeparts.cmake
# so that what every part shares is written once here: one body each, held to the world by a
# locked hinge.
#
# A body of its own would fall off the door, and Tobin's body or a neighbour pressing on it
# would turn it. A hinge about the axis facing out of the door (x), whose two stops both stand
# at its start, holds it to the world at its centre: it stands where its state puts it whatever
# touches it, and moves along when the part is moved. (Held by a ball joint, which lets a body
# turn every way about its centre, the door turned in its frame wherever Tobin or a wheel it had
# pushed met it off its middle, and a pushed wheel tipped out of the door's plane; both stayed so.)

if(NOT OUT)
  message(FATAL_ERROR "safeparts.cmake: OUT names no folder to write the safe's composites into")
endif()

# one state's (or part's) composite: one body with one box shape of size, linked to the graphics
# node model (none when empty) and placed at pos turned by the quaternion rot, and the locked
# hinge joint at the body's place
function(locked_part var name body model pos rot size joint)
  set(link "")
  if(model)
    set(link " model=\"${model}\"")
  endif()
  set(${var} "${${var}}  <Composite name=\"${name}\" numBodies=\"1\" numJoints=\"1\" numMeshes=\"0\">
    <RigidBody name=\"${body}\"${link} numShapes=\"1\" pos=\"${pos}\" rot=\"${rot}\">
      <BoxShape pos=\"0 0 0\" rot=\"0 0 0 1\" size=\"${size}\" mat=\"Metal\"/>
    </RigidBody>
    <Hinge body1=\"${body}\" joint=\"${joint}\" anchor=\"${pos}\" axis=\"1 0 0\"
           lostop0=\"0\" histop0=\"0\" vel0=\"0\" fmax0=\"0\" fudge0=\"1\" bounce0=\"0\" cfm0=\"0\"
           stopErp0=\"0.2\" stopCfm0=\"0\"/>
  </Composite>
" PARENT_SCOPE)
endfunction()

# the file of the composites, with a line saying where it comes from
function(write_parts file what composites)
  file(WRITE ${OUT}/${file} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!-- ${what}; written by sample/physics/cottage/safeparts.cmake. -->
<Physics>
${composites}</Physics>
")
endfunction()

# The door, 4 centimetres thick and 58 square, in the four states of the safe: "Closed" and
# "Closing" shut over the box's front, "Opening" and "Open" swung out by 90 degrees about its
# hinge at the south edge; linked to its piece below the state's node of gfxlib:cottage/safe.z2.
set(door "")
foreach(state Closed Opening Open Closing)
  if(state MATCHES "^Open")
    locked_part(door ${state} door model/${state}/door "-0.29 0 0.32" "0 0.7071068 0 0.7071068" "0.04 0.58 0.58" hinge)
  else()
    locked_part(door ${state} door model/${state}/door "-0.02 0 0" "0 0 0 1" "0.04 0.58 0.58" hinge)
  endif()
endforeach()
write_parts(safe.xml "The wall safe's door in its four states" "${door}")

# A wheel's knob in its ten states "State0" to "State9", one a digit, 4.5 centimetres square and
# 2 deep (the digit plate on its front is half a millimetre thin and needs no body): it stands
# upright in every state, as gfxlib:cottage/safewheel.z2 draws it, linked to the state's "wheel"
# node.
set(wheel "")
foreach(digit RANGE 0 9)
  locked_part(wheel State${digit} wheel model/State${digit}/wheel "0 0 0" "0 0 0 1" "0.02 0.045 0.045" axle)
endforeach()
write_parts(safewheel.xml "A number wheel of the wall safe's lock in its ten states" "${wheel}")

# The handle: one body around its hub and bar, so that the mouse can point at it; its graphics
# follow the composite as a whole.
set(handle "")
locked_part(handle handle handle "" "-0.02 0 0" "0 0 0 1" "0.04 0.04 0.16" hub)
write_parts(safehandle.xml "The wall safe's handle" "${handle}")
