in float v_Height;
layout(location = 0) out vec4 o_Color;

uniform vec4 _SkyTopColor;
uniform vec4 _SkyBottomColor;

void main() { o_Color = mix(_SkyBottomColor, _SkyTopColor, clamp(v_Height, 0.0, 1.0)); }
