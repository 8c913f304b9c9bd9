in vec2 v_Uv;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _Color; }
