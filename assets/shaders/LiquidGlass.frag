// A glass vessel holding coloured liquid: below the liquid's level (in object space, tilted by
// the wobble and rippling a little) the colour is the liquid's, above it a faint tinted glass;
// a bright line marks the surface and the rim lights up at grazing angles.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
in vec3 v_LocalPos;
layout(location = 0) out vec4 o_Color;

uniform vec4 _Color;       // the liquid
uniform vec4 _ColorBack;   // the glass's tint
uniform vec4 _FresnelColor;
uniform float _FresnelPower;
uniform float _FillLevel;  // object-space height of the surface
uniform float _WobbleX;
uniform float _WobbleZ;
uniform float _GlassAlpha;
uniform float _LiquidAlpha;

void main() {
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, u_LightDir), 0.0);
    float ripple = 0.015 * sin(u_Time * 3.0 + v_LocalPos.x * 7.0) + 0.01 * sin(u_Time * 2.1 + v_LocalPos.z * 9.0);
    float level = _FillLevel + _WobbleX * v_LocalPos.x * 10.0 + _WobbleZ * v_LocalPos.z * 10.0 + ripple;
    float depth = level - v_LocalPos.y;
    vec3 liquid = _Color.rgb * (u_Ambient + u_LightColor * (0.35 + 0.65 * diffuse));
    vec3 glass = mix(vec3(1.0), _ColorBack.rgb, 0.35) * (u_Ambient + u_LightColor * diffuse);
    float inLiquid = smoothstep(-0.01, 0.01, depth);
    vec4 base = mix(vec4(glass, _GlassAlpha), vec4(liquid, _LiquidAlpha), inLiquid);
    float surface = 1.0 - smoothstep(0.0, 0.035, abs(depth));
    base.rgb = mix(base.rgb, vec3(1.0), surface * 0.55);
    base.a = max(base.a, surface * 0.9);
    float rim = pow(1.0 - abs(dot(n, normalize(u_CameraPos - v_WorldPos))), max(_FresnelPower, 0.01));
    rim = clamp(rim * _FresnelColor.a, 0.0, 1.0);
    vec4 c = vec4(mix(base.rgb, _FresnelColor.rgb, rim), clamp(base.a + rim, 0.0, 1.0)) * vec4(1.0, 1.0, 1.0, v_Color.a);
    o_Color = Finish(c, v_WorldPos);
}
