in float v_Inner;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Transparency;

void main() {
    vec4 c = texture(_MainTex, vec2(v_Inner, 0.5)) * _Tint;
    c.a *= (1.0 - v_Inner) * _Transparency;
    o_Color = c;
}
