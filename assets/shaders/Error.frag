// Drawn for materials whose shader does not exist: impossible to overlook.
in vec3 v_WorldPos;
layout(location = 0) out vec4 o_Color;

void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
